# cmake -DFROM=seeds -DTO=folder -P FreshCorpus.cmake: TO emptied, then filled with a copy of FROM.
file(REMOVE_RECURSE ${TO})
file(MAKE_DIRECTORY ${TO})
file(COPY ${FROM}/ DESTINATION ${TO})
